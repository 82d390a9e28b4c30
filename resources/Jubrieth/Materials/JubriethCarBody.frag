#version 330

// A car's paint in the evening sun with a highlight (SpecParams: factor, power).
uniform sampler2D diffuseMap;
uniform vec3 eyePosition;
uniform vec2 SpecParams;

in vec3 worldNormal;
in vec3 worldPosition;
in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec3 n = normalize(worldNormal);
    vec3 v = normalize(eyePosition - worldPosition);
    vec3 sun = normalize(vec3(-0.45, 0.65, 0.6));
    vec3 paint = texture(diffuseMap, texCoord).rgb;
    float light = 0.5 + 0.6 * max(dot(n, sun), 0.0);
    float highlight = pow(max(dot(reflect(-sun, n), v), 0.0), max(SpecParams.y, 1.0)) * SpecParams.x;
    fragColour = vec4(paint * light + vec3(highlight), 1.0);
}
