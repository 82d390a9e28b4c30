#version 330

// A school fish: its skin in the fish ambient colour and the light from
// above with a silver sheen shaped by bumpParameters = (specular power,
// specular level, diffuse level).
uniform sampler2D diffuseMap;
uniform vec4 custom_ambient;
uniform vec4 bumpParameters;

in vec2 texCoord;
in float light;

out vec4 fragColour;

void main()
{
    vec4 skin = texture(diffuseMap, texCoord);
    float sheen = pow(light, max(bumpParameters.x, 1.0)) * bumpParameters.y;
    vec3 lit = skin.rgb * (custom_ambient.rgb + light * bumpParameters.z * 0.6) + vec3(0.2 * sheen);
    fragColour = vec4(lit, skin.a);
}
