#version 330

// Glass: mostly see-through head on, more mirror at grazing angles:
// fresnelParams (power, minimum reflection, reflection factor).
uniform sampler2D diffuseMap;
uniform vec4 fresnelParams;

in vec2 texCoord;
in vec4 clipPosition;
in vec3 worldPosition;
in vec3 toEye;
in vec3 worldNormal;

out vec4 fragColour;

void main()
{
    vec4 glass = texture(diffuseMap, texCoord);
    float facing = abs(dot(normalize(toEye), normalize(worldNormal)));
    float reflection = clamp(fresnelParams.y + (1.0 - fresnelParams.y) * pow(1.0 - facing, fresnelParams.x), 0.0, 1.0)
                       * fresnelParams.z;
    vec3 sky = vec3(0.35, 0.4, 0.6);
    fragColour = vec4(mix(glass.rgb, sky, reflection), max(glass.a, reflection));
}
