#version 330

// Glass: the environment colour ("diffuseColor") faintly over what lies
// behind, stronger at the edges, with the first light's highlight.

uniform sampler2D diffuseMap;
uniform vec4 diffuseColor;
uniform vec4 lightPosition;
uniform vec4 lightSpecular;
uniform vec3 eyePosition;
uniform float fFresnelPower;
uniform float opacity;

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 texCoord;
in float edge;

out vec4 fragColour;

void main()
{
    vec3 n = normalize(worldNormal);
    vec3 toEye = normalize(eyePosition - worldPosition);
    if (dot(n, toEye) < 0.0)
        n = -n;
    vec3 toLight = normalize(lightPosition.xyz - worldPosition * lightPosition.w);
    float glint = pow(max(dot(reflect(-toLight, n), toEye), 0.0), 40.0);
    // Per pixel as well: a flat pane has one normal per vertex.
    float pixelEdge = pow(1.0 - abs(dot(n, toEye)), max(fFresnelPower, 0.01));
    float reflection = clamp(max(edge, pixelEdge) + 0.15 + glint, 0.0, 1.0);
    vec4 texel = texture(diffuseMap, texCoord);
    vec3 colour = diffuseColor.rgb * texel.rgb * reflection + lightSpecular.rgb * glint;
    fragColour = vec4(colour, clamp(reflection * opacity, 0.0, 1.0));
}
